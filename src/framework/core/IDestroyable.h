#pragma once

namespace ZAL {

// Releases registrations and owned objects; the object itself may stay usable afterwards.
class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void Destroy() = 0;
};

}  // namespace ZAL
