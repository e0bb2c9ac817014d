#pragma once
// Readies the C heap, before anything large is allocated, for the big buffers a start fills
// at once: the rasters of the first frame's pictures, their kept pixels and the frame itself,
// a few megabytes each. They come from the main heap, in a stretch the kernel may back with
// huge pages, instead of each from a fresh mapping that faults in 4 KiB at a time; freed, they
// stay there for the next picture. On a virtual machine those page faults were a sixth of the
// start. Where the C library or the kernel do not allow it (another C library, a sanitizer's
// allocator, transparent huge pages switched off) only the time differs. Call it first thing.
namespace PictureHeap {
void Prepare();
}
