// The Metal side of device selection: whether Metal is usable, the devices offered
// for a compute run, their validity and names. A Metal ComputeDevice is
// {2, 0, index into MTLCopyAllDevices()}; platform -1 means the system default
// device. On Linux the layer has no device, so all of this answers "none".
#ifndef FERRITE_METAL_METAL_LIBRARY_H_
#define FERRITE_METAL_METAL_LIBRARY_H_

#include <memory>
#include <string>
#include <vector>

#include "ferrite/compute_device.h"
#include "ferrite/metal/metal_layer.h"

// True when the platform has Metal and a default device.
bool initialize_metal();
// Every device of MTLCopyAllDevices(), as {2, 0, i}; scanned once per process.
std::vector<ComputeDevice> available_metal_devices();
bool is_valid_metal_device(const ComputeDevice& compute_device);
// The device at the index, or null when the device is not valid or the index
// lies outside the device array.
std::shared_ptr<metal_layer::MTLDevice> metal_device(const ComputeDevice& compute_device);
// The device's name; empty when metal_device() refuses it.
std::string metal_device_description(const ComputeDevice& compute_device);

#endif  // FERRITE_METAL_METAL_LIBRARY_H_
