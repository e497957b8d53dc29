#pragma once
// Start-up drawing spreads independent sprites over the machine's cores. Each task draws into
// its own bitmaps; nothing is shared while they run, and the call returns when all are done.
#include <functional>

namespace assets::art {

// Runs fn(0) … fn(n - 1), possibly at the same time on several threads. Rethrows the first
// exception a task threw, once every task has finished.
void ParallelFor(int n, const std::function<void(int)>& fn);

}  // namespace assets::art
