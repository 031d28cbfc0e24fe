// The one place the system includes the OpenCL C API. We program against
// OpenCL 1.2 (the version every supported implementation offers), including the
// two 1.1-era entry points the wrappers still use (clCreateImage2D,
// clCreateCommandQueue), so the target version and the deprecated-API switches
// are fixed here rather than at every include site.
#ifndef FERRITE_CL_OPENCL_H_
#define FERRITE_CL_OPENCL_H_

#ifndef CL_TARGET_OPENCL_VERSION
#define CL_TARGET_OPENCL_VERSION 120
#endif
#ifndef CL_USE_DEPRECATED_OPENCL_1_1_APIS
#define CL_USE_DEPRECATED_OPENCL_1_1_APIS
#endif
#ifndef CL_USE_DEPRECATED_OPENCL_1_2_APIS
#define CL_USE_DEPRECATED_OPENCL_1_2_APIS
#endif

#include <CL/cl.h>

#endif  // FERRITE_CL_OPENCL_H_
