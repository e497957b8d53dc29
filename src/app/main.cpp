#include "engine/Log.h"

int main() {
    engine::Log::Info("Brimwick starting");
    return 0;
}
