#pragma once
// Named broadcasts: observers register a callback for a name and get the posted object.
// Observers are not retained; remove them (removeAllObservers) before they go. Observers
// added during a post hear the next post; those removed during a post hear nothing more.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

using NotificationFunc = std::function<void(Ref* object)>;

class NotificationCenter {
  public:
    static NotificationCenter& shared();

    // One callback per (target, name): adding it again is ignored.
    void addObserver(const void* target, const std::string& name, const NotificationFunc& callback);
    void removeObserver(const void* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(const void* target);
    void removeEverything();
    void postNotification(const std::string& name, Ref* object = nullptr);
    int observerCount() const;

  private:
    NotificationCenter() = default;
    struct Observer {
        const void* target;
        std::string name;
        NotificationFunc callback;
        bool removed = false;
    };
    void compact();
    std::vector<Observer> observers_;
    int posting_ = 0;
};

}  // namespace engine
