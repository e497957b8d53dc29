#pragma once

namespace ZAL {

class IUpdate {
public:
    virtual ~IUpdate() = default;
    // Advance by deltaTime seconds.
    virtual void Update(float deltaTime) = 0;
};

}  // namespace ZAL
