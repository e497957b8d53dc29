/*
 * Reads the process's resident size from the kernel's status text and the heap's figures from
 * glibc, and steers when glibc returns memory. A figure that cannot be read stays 0.
 */
#include "engine/platform/ProcessMemory.h"

#include <cstdlib>
#include <fstream>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine::ProcessMemory {

Sample Read() {
    Sample s;
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        // The label's six characters are skipped; atoll passes the blanks and stops at the unit,
        // so "VmRSS:  2048 kB" gives 2048.
        if (line.rfind("VmRSS:", 0) == 0) s.residentKb = std::atoll(line.c_str() + 6);
        if (line.rfind("VmHWM:", 0) == 0) s.peakKb = std::atoll(line.c_str() + 6);
    }
#ifdef __GLIBC__
    const struct mallinfo2 heap = mallinfo2();
    // glibc counts separately mapped blocks in hblkhd alone, so they are added both to the total
    // and to the part in use.
    s.heapKb = static_cast<long long>((heap.arena + heap.hblkhd) / 1024);
    s.heapInUseKb = static_cast<long long>((heap.uordblks + heap.hblkhd) / 1024);
    s.heapFreeKb = static_cast<long long>(heap.fordblks / 1024);
    s.heapMappedKb = static_cast<long long>(heap.hblkhd / 1024);
#endif
    return s;
}

long long PeakKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6);
    return 0;
}

void MapBigBlocksApart() {
#ifdef __GLIBC__
    // Setting the threshold explicitly also switches off glibc's own adjustment of it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void TrimHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace engine::ProcessMemory
