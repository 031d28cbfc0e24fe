/* Declarations the decoder needs from <stdlib.h>, for a 32-bit ARM target
   without its C library installed: the IR only names these functions. */
#ifndef QM_IR_STDLIB_H
#define QM_IR_STDLIB_H
#include <stddef.h>
void* malloc(size_t size);
void free(void* ptr);
void* realloc(void* ptr, size_t size);
void qsort(void* base, size_t count, size_t size, int (*compare)(const void*, const void*));
int abs(int value);
#endif
