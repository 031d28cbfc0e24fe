/* Declarations the decoder needs from <string.h> (see stdlib.h). */
#ifndef QM_IR_STRING_H
#define QM_IR_STRING_H
#include <stddef.h>
void* memset(void* dest, int value, size_t count);
void* memcpy(void* dest, const void* src, size_t count);
int memcmp(const void* a, const void* b, size_t count);
#endif
