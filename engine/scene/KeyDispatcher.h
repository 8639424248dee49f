#pragma once
// The device keys: the back key (Escape on desktop) and the menu key. Every registered
// delegate hears each key, the one registered last first. Registering or removing during a
// dispatch takes effect when it ends; a delegate removed meanwhile hears nothing more.
#include <memory>
#include <vector>

namespace engine {

class KeyDispatcher;
class Ref;

enum class HostKey { Back, Menu };

class KeyDelegate {
  public:
    KeyDelegate() = default;
    KeyDelegate(const KeyDelegate&) = delete;
    KeyDelegate& operator=(const KeyDelegate&) = delete;
    virtual ~KeyDelegate();
    virtual void backKeyPressed();
    virtual void menuKeyPressed();

  private:
    friend class KeyDispatcher;
    KeyDispatcher* dispatcher_ = nullptr;
};

class KeyDispatcher {
  public:
    KeyDispatcher();
    ~KeyDispatcher();
    KeyDispatcher(const KeyDispatcher&) = delete;
    KeyDispatcher& operator=(const KeyDispatcher&) = delete;

    void addDelegate(KeyDelegate* delegate);
    void removeDelegate(KeyDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const KeyDelegate* delegate) const;

    // Host entry point; true when some delegate heard it.
    bool dispatchKey(HostKey key);

  private:
    struct Entry {
        KeyDelegate* delegate;
        Ref* ref;
        bool removed = false;
    };
    void compact();
    std::vector<Entry> delegates_;  // in order of registration
    std::vector<Entry> pending_;
    int dispatching_ = 0;
};

}  // namespace engine
