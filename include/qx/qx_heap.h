/*
 * The region heap: a small allocator that manages one block of memory the
 * caller hands it. Every language library exports it under the same names;
 * the engine itself does not use it. One heap serves one thread at a time.
 */
#ifndef QX_HEAP_H
#define QX_HEAP_H

#include <stdint.h>

#include "qx/qx_api.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct UmallocHeap UmallocHeap;

/* Builds a heap in [region, region + size). The region must be aligned for
 * pointers. Null when the region is too small for the heap's descriptor or
 * misaligned. */
QX_EXPORT UmallocHeap* zr_makeheap(void* region, int32_t size);
/* A block of at least size bytes; null for 0 or when the region is exhausted. */
QX_EXPORT void* zr_umalloc(UmallocHeap* heap, uint32_t size);
/* Zero-filled; null when count x size is 0 or does not fit 32 bits. */
QX_EXPORT void* zr_ucalloc(UmallocHeap* heap, uint32_t count, uint32_t size);
/* Resizes a block; size 0 frees it and answers null; a null block allocates. */
QX_EXPORT void* zr_urealloc(UmallocHeap* heap, void* pointer, uint32_t size);
QX_EXPORT void zr_ufree(UmallocHeap* heap, void* pointer);
/* Bytes currently handed out. */
QX_EXPORT uint32_t zr_getusedsize(UmallocHeap* heap);

#ifdef __cplusplus
}
#endif

#endif /* QX_HEAP_H */
