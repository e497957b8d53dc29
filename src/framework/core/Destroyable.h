/*
 * Forwards to an object's own Destroy and ignores a null pointer.
 */
#pragma once
#include "framework/core/IDestroyable.h"

namespace ZAL {

class Destroyable {
public:
    static void Destroy(IDestroyable* obj) {
        if (obj) obj->Destroy();
    }
};

}  // namespace ZAL
