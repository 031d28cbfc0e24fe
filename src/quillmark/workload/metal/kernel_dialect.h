// The Metal kernels are written once, in a small dialect on top of the template
// engine, and rendered either to Metal Shading Language (what a Mac compiles)
// or to OpenCL C (what the layer's OpenCL backing compiles). A kernel source:
//   - includes the prelude, {{>workload/metal/prelude.metal}}, whose macros
//     cover the rest of the differences (address spaces, constants passed by
//     value, textures, samplers, vector construction, atomics, barriers);
//   - marks every kernel argument with its Metal slot, {{buffer(N)}},
//     {{texture(N)}}, {{sampler(N)}} or {{threadgroup(N)}}: "[[buffer(N)]]" in
//     Metal, the same inside a comment in OpenCL, where the layer's signature
//     scan reads it to find the argument's position;
//   - declares the thread positions it uses as the last arguments, {{gid1}} or
//     {{gid2}} (position in the grid, as `gid`), {{lid1}}/{{lid2}} (in the
//     threadgroup, `lid`), {{tgid1}}/{{tgid2}} (threadgroup in the grid, `tgid`),
//     {{tsize1}}/{{tsize2}} (threads per threadgroup, `tsize`), and opens its
//     body with the matching {{gid1_init}} and so on (empty in Metal, where the
//     positions are arguments; declarations in OpenCL);
//   - may hold text for one language only in {{#metal}}...{{/}} or
//     {{#opencl}}...{{/}}.
#ifndef QUILLMARK_WORKLOAD_METAL_KERNEL_DIALECT_H_
#define QUILLMARK_WORKLOAD_METAL_KERNEL_DIALECT_H_

#include <string>

#include "ferrite/metal/metal_layer.h"

namespace quillmark {

// `text` rendered for `language`; partials come from the asset archive. Throws
// what the template engine throws (a missing partial).
std::string render_kernel_source(const std::string& text, metal_layer::MTLShadingLanguage language);

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_METAL_KERNEL_DIALECT_H_
