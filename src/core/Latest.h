#pragma once

namespace Scripts {

// Reach for a small interface that a higher folder implements (the tutorial, the docks), so a
// lower folder can call it without including its implementer. The implementer derives from
// Latest<Interface>; the object constructed last answers, until it is destroyed.
template <class T>
class Latest {
public:
    [[nodiscard]] static T* Current() { return current_; }

protected:
    Latest() { current_ = static_cast<T*>(this); }
    ~Latest() {
        if (current_ == static_cast<T*>(this)) current_ = nullptr;
    }
    Latest(const Latest&) = delete;
    Latest& operator=(const Latest&) = delete;

private:
    static inline T* current_ = nullptr;
};

}  // namespace Scripts
