/* Declarations the decoder needs from <math.h> (see stdlib.h). */
#ifndef QM_IR_MATH_H
#define QM_IR_MATH_H
double sin(double x);
double cos(double x);
double exp(double x);
double log(double x);
double pow(double x, double y);
double floor(double x);
double ldexp(double x, int exponent);
#endif
