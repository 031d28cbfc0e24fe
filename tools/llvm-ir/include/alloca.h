/* alloca as the compiler provides it (see stdlib.h). */
#ifndef QM_IR_ALLOCA_H
#define QM_IR_ALLOCA_H
#define alloca(size) __builtin_alloca(size)
#endif
