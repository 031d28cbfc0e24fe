// The pieces behind the documents' system-information gatherers
// (Document::gather_*, update_sysinfo), exposed so that they can be driven
// without the real machine: the OpenCL gatherer reads through an OpenCLInfoSource
// (the real one asks the OpenCL runtime; tests give one that fails where they
// want), and the Metal and clock-summary steps take plain values.
#ifndef QUILLMARK_DOCUMENT_DOCUMENT_SYSINFO_H_
#define QUILLMARK_DOCUMENT_DOCUMENT_SYSINFO_H_

#include <cstdint>
#include <string>
#include <vector>

#include "ferrite/cl/opencl.h"
#include "ferrite/metal/metal_layer.h"
#include "quillmark/document/document.h"
#include "quillmark/document/processor_frequency_node.h"

namespace quillmark {
namespace internal {

// What the OpenCL gatherer asks of one platform and device. Every query but
// image_formats throws ferrite::RuntimeError with the OpenCL code on failure.
class OpenCLInfoSource {
 public:
  virtual ~OpenCLInfoSource() = default;
  // A platform text (up to its first NUL).
  virtual std::string platform_text(cl_platform_info param) = 0;
  // A device text (up to its first NUL).
  virtual std::string device_text(cl_device_info param) = 0;
  // A 4-byte device value (cl_uint, cl_bool, the enumerations).
  virtual uint32_t device_uint(cl_device_info param) = 0;
  // An 8-byte device value (cl_ulong, size_t, cl_device_type).
  virtual uint64_t device_ulong(cl_device_info param) = 0;
  // Creates the context the image-format queries run on; it lives as long as
  // the source.
  virtual void create_context() = 0;
  // The context's 2-D image formats for the memory flags, in the runtime's
  // order; false when either query fails.
  virtual bool image_formats(cl_mem_flags flags, std::vector<cl_image_format>* formats) = 0;
};

// Appends the OpenCL platform and device metrics to the document in their fixed
// order, with the failure rules of Document::gather_opencl_sysinfo.
void gather_opencl_metrics(Document* document, OpenCLInfoSource* source);

// The text of a list of image formats: for each, the channel order's name, " ",
// the channel type's name, " <order:type> " (lower-case hexadecimal codes).
std::string image_formats_text(const std::vector<cl_image_format>& formats);

// Appends the seven Metal device metrics.
void append_metal_metrics(Document* document, const std::string& name,
                          const metal_layer::MTLSize& threads, bool headless, bool low_power,
                          bool depth24_stencil8);

// A frequency record of clock samples in MHz (measurement order kept): minimum,
// maximum, median and mean truncated, the sample deviation.
ProcessorFrequencyNode* processor_frequency_node(const std::vector<double>& samples);

// Appends a node for every machine metric (1 to 70) the metric cache holds.
void gather_machine_metrics(Document* document);

}  // namespace internal
}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_DOCUMENT_SYSINFO_H_
