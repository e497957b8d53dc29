/*
 * Hands out component class ids from one counter, starting at 1.
 */
#include "engine/ComponentCast.h"

namespace engine::detail {

int NextComponentTypeId() {
    static int last = 0;
    return ++last;
}

}  // namespace engine::detail
