#include <gtest/gtest.h>

#include <vector>

#include "game/profile/RefArray.h"

namespace {

// Counts its destruction; may drop another object from an array as it goes, the way a unit
// leaving play takes its companions out of a list.
class Probe : public engine::Ref {
  public:
    explicit Probe(int* destroyed, RefArray* list = nullptr, engine::Ref* companion = nullptr)
        : destroyed_(destroyed), list_(list), companion_(companion) {}
    ~Probe() override {
        ++*destroyed_;
        if (list_ != nullptr) list_->removeObject(companion_);
    }

  private:
    int* destroyed_;
    RefArray* list_;
    engine::Ref* companion_;
};

TEST(RefArrayTest, HoldsAReferenceUntilRemoved) {
    int destroyed = 0;
    engine::RefPtr<RefArray> list = RefArray::create();
    engine::AutoreleasePool::shared().drain();
    Probe* p = new Probe(&destroyed);
    list->addObject(p);
    p->release();  // the list is the only owner now
    EXPECT_EQ(list->count(), 1u);
    EXPECT_TRUE(list->containsObject(p));
    EXPECT_EQ(list->objectAtIndexAs<Probe>(0), p);
    EXPECT_EQ(list->objectAtIndex(1), nullptr);
    EXPECT_FALSE(list->removeObject(nullptr));
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(list->removeObject(p));
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(list->empty());
}

TEST(RefArrayTest, DestructorThatRemovesAnotherObjectIsSafe) {
    int destroyed = 0;
    engine::RefPtr<RefArray> list = RefArray::create();
    engine::AutoreleasePool::shared().drain();
    Probe* companion = new Probe(&destroyed);
    Probe* leader = new Probe(&destroyed, list.get(), companion);
    list->addObject(leader);
    list->addObject(companion);
    leader->release();
    companion->release();
    list->removeObjectAtIndex(0);  // the leader goes and takes the companion with it
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(list->empty());

    Probe* a = new Probe(&destroyed);
    Probe* b = new Probe(&destroyed, list.get(), a);
    list->addObject(b);
    list->addObject(a);
    a->release();
    b->release();
    list->removeAllObjects();
    EXPECT_EQ(destroyed, 4);
    EXPECT_TRUE(list->empty());
}

// The backward walk: last to first, each entry held while it is visited (a visit that drops
// it keeps it alive to the visit's end), indexes the shrunken array no longer reaches
// skipped, and a visit returning true ends the walk.
TEST(RefArrayTest, EachFromLastWalksBackwardsHoldingTheEntry) {
    int destroyed = 0;
    engine::RefPtr<RefArray> list = RefArray::create();
    engine::AutoreleasePool::shared().drain();
    std::vector<Probe*> probes;
    for (int i = 0; i < 5; ++i) {
        probes.push_back(new Probe(&destroyed));
        list->addObject(probes.back());
        probes.back()->release();
    }
    std::vector<engine::Ref*> seen;
    std::vector<std::size_t> indexes;
    list->eachFromLast<Probe>([&](Probe* p, std::size_t i) {
        seen.push_back(p);
        indexes.push_back(i);
        if (i == 4) {
            list->removeObjectAtIndex(4);  // the entry itself: held, still alive here
            list->removeObjectAtIndex(3);  // the next one down goes at once: its index is skipped
            EXPECT_EQ(destroyed, 1);
        }
    });
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(seen, (std::vector<engine::Ref*>{probes[4], probes[2], probes[1], probes[0]}));
    EXPECT_EQ(indexes, (std::vector<std::size_t>{4, 2, 1, 0}));

    seen.clear();
    list->eachFromLast<Probe>([&](Probe* p) {
        seen.push_back(p);
        return p == probes[1];
    });
    EXPECT_EQ(seen, (std::vector<engine::Ref*>{probes[2], probes[1]}));
}

}  // namespace
