// Localised texts of the enumeration values that OpenCL and CUDA report about a
// compute device (the CUDA compute mode, the OpenCL device type, local memory type
// and global memory cache type), for the compute-device metrics of result
// documents. Each value maps to one localisation key; a value outside the API's
// list (or a combination of device-type bits) has no text.
#ifndef BASE_GADGET_COMPUTE_ENUM_H_
#define BASE_GADGET_COMPUTE_ENUM_H_

#include <string>

namespace gadget {

// The text of a CUDA compute mode as the driver reports it (a CUcomputemode: 0
// default, 1 exclusive, 2 prohibited, 3 exclusive process); "" otherwise. It
// takes the plain number so that system information needs nothing of the
// compute runtime; a CUcomputemode converts to it.
std::string cu_compute_mode_to_string(int mode);

// The text of a cl_device_type with exactly one of the bits 1 (default), 2 (CPU),
// 4 (GPU), 8 (accelerator) set; "" for any other value, combinations included.
std::string cl_device_type_to_string(unsigned long long type);

// The text of a cl_device_local_mem_type: 1 local, 2 global; "" otherwise.
std::string cl_device_local_mem_type_to_string(unsigned int type);

// The text of a cl_device_mem_cache_type: 0 none, 1 read-only, 2 read-write; ""
// otherwise.
std::string cl_device_global_mem_cache_type_to_string(unsigned int type);

}  // namespace gadget

#endif  // BASE_GADGET_COMPUTE_ENUM_H_
