/* assert as the C library defines it without NDEBUG (see stdlib.h). */
#ifndef QM_IR_ASSERT_H
#define QM_IR_ASSERT_H
void __assert_fail(const char* expression, const char* file, unsigned int line,
                   const char* function);
#define assert(e) ((e) ? (void)0 : __assert_fail(#e, __FILE__, __LINE__, __func__))
#endif
