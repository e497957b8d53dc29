#pragma once
// The program's own memory as the system sees it, and the C heap's two settings that decide how
// much of it stays resident. glibc's on the desktop; where a libc has no such calls they answer
// zero and do nothing.
namespace engine::ProcessMemory {

struct Sample {
    long long residentKb = 0, peakKb = 0;  // resident now, and its highest so far
    long long heapKb = 0;        // what the heap took from the system (its pages and big blocks)
    long long heapInUseKb = 0;   // of which handed out
    long long heapFreeKb = 0;    // free inside the heap's pages: resident until trimmed or reused
    long long heapMappedKb = 0;  // big blocks mapped on their own, given back as they are freed
};
Sample Read();
// Only the resident peak (VmHWM): cheap enough to read after every frame.
long long PeakKb();

// Big blocks (textures, art read back from the cache, the software renderer's copies) are mapped
// on their own from now on and go back to the system when freed. Left to itself glibc raises
// this threshold to the largest block ever freed; after the first map change every texture then
// lands inside the heap, and the holes that the next region's art leaves stay resident.
void MapBigBlocksApart();

// Hands the heap's free pages back to the system (a quiet moment: a region's art just went).
void TrimHeap();

}  // namespace engine::ProcessMemory
