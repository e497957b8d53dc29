/*
 * Declares a single Initialize step that concrete implementers must supply.
 */
#pragma once

namespace ZAL {

class IInitialize {
public:
    virtual ~IInitialize() = default;
    virtual void Initialize() = 0;
};

}  // namespace ZAL
