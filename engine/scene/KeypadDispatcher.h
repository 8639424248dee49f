#pragma once
// The device keys: the back key (Escape on desktop) and the menu key. Every registered
// delegate hears each key, the one registered last first. Registering or removing during a
// dispatch takes effect when it ends; a delegate removed meanwhile hears nothing more.
#include <memory>
#include <vector>

namespace engine {

class KeypadDispatcher;
class Ref;

enum class KeypadKey { Back, Menu };

class KeypadDelegate {
  public:
    KeypadDelegate() = default;
    KeypadDelegate(const KeypadDelegate&) = delete;
    KeypadDelegate& operator=(const KeypadDelegate&) = delete;
    virtual ~KeypadDelegate();
    virtual void keyBackClicked();
    virtual void keyMenuClicked();

  private:
    friend class KeypadDispatcher;
    KeypadDispatcher* dispatcher_ = nullptr;
};

class KeypadDispatcher {
  public:
    KeypadDispatcher();
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const KeypadDelegate* delegate) const;

    // Host entry point; true when some delegate heard it.
    bool dispatchKeypad(KeypadKey key);

  private:
    struct Entry {
        KeypadDelegate* delegate;
        Ref* ref;
        bool removed = false;
    };
    void compact();
    std::vector<Entry> delegates_;  // in order of registration
    std::vector<Entry> pending_;
    int dispatching_ = 0;
};

}  // namespace engine
