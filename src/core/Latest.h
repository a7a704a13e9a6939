#pragma once

namespace Scripts {

// Reach for a small interface that a higher folder implements (the tutorial, the docks), so a
// lower folder can call it without including its implementer. The implementer derives from
// Latest<Interface>; the object constructed last answers, until it is destroyed.
template <class T>
class Latest {
public:
    [[nodiscard]] static T* Current() { return static_cast<T*>(current_); }

protected:
    // Kept as the base: while it is being built or destroyed the object is no T yet, or no more.
    Latest() { current_ = this; }
    ~Latest() {
        if (current_ == this) current_ = nullptr;
    }
    Latest(const Latest&) = delete;
    Latest& operator=(const Latest&) = delete;

private:
    static inline Latest* current_ = nullptr;
};

}  // namespace Scripts
