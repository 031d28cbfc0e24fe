// Comparisons of floating-point values by units in the last place, used to check
// GPU results against the CPU reference: two values are equal when at most
// max_ulps representable values lie between them. +0 and -0 are equal; a NaN is
// never equal to anything, itself included; infinities are ordinary end points.
#ifndef BASE_FLOAT_UTIL_H_
#define BASE_FLOAT_UTIL_H_

bool float_eq(float a, float b, unsigned long max_ulps);
bool double_eq(double a, double b, unsigned long max_ulps);

#endif  // BASE_FLOAT_UTIL_H_
