#pragma once
// Base of every engine object, and the weak handle that reads empty once its object is gone.
#include <memory>
#include <type_traits>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return m_instanceId; }
    // Shared with every Ref to this object; expires when the object is destroyed.
    const std::shared_ptr<bool>& LifeToken() const { return m_life; }

private:
    friend class World;
    int m_instanceId;
    std::shared_ptr<bool> m_life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_ptr(p) {
        if (p) m_life = static_cast<const Object*>(p)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : m_ptr(o.get()) {
        if (m_ptr) m_life = static_cast<const Object*>(m_ptr)->LifeToken();
    }

    T* get() const { return (m_ptr && !m_life.expired()) ? m_ptr : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() {
        m_ptr = nullptr;
        m_life.reset();
    }
    // Two handles are equal when they name the same live object, or are both empty.
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<bool> m_life;
};

}  // namespace engine
