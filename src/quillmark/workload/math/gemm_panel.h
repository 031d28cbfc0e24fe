// The loop shared by the packed-panel SGEMM kernels: for every column strip of C and
// every k block, the H x Wd panel of B is packed into an aligned scratch when it is
// whole, then groups of up to 8 rows of C are updated by the kernel's register-
// blocked fast path, or by the scalar edge path where the panel is cut by the
// matrix border or the group has an odd row count. Each SIMD unit instantiates it
// with a Kernel type of its own unnamed namespace, so every instantiation has
// internal linkage and is compiled only with that unit's instruction set.
#ifndef QUILLMARK_WORKLOAD_MATH_GEMM_PANEL_H_
#define QUILLMARK_WORKLOAD_MATH_GEMM_PANEL_H_

#include <cstddef>
#include <cstring>
#include <new>

#include "base/alloc.h"

namespace quillmark {

// Kernel provides:
//   static constexpr size_t kPanelRows, kPanelColumns;  // H and Wd
//   static constexpr size_t kRowsPerStep;               // 1 or 2
//   static void fast(const float* a_row, float* c_row, const float* panel, size_t n);
//       kRowsPerStep rows of A (stride n) times the panel, added to C (stride n);
//   static float multiply_add(float x, float b, float a);  // the edge path's x + b a
//   static void pack(const float* src, float* dst, size_t n);
//       copies the H x Wd panel at src (row stride n) into dst, Wd floats a row
//       (pack_panel<Kernel> below, unless the kernel has its own).
template <class Kernel>
void pack_panel(const float* src, float* dst, size_t n) {
  constexpr size_t H = Kernel::kPanelRows;
  constexpr size_t Wd = Kernel::kPanelColumns;
  for (size_t t = 0; t < H; ++t) std::memcpy(dst + t * Wd, src + t * n, Wd * sizeof(float));
}

template <class Kernel>
void sgemm_panels(size_t n, const float* A, const float* B, float* C) {
  constexpr size_t H = Kernel::kPanelRows;
  constexpr size_t Wd = Kernel::kPanelColumns;
  struct Scratch {
    float* data;
    ~Scratch() { base::free(data); }
  } scratch{reinterpret_cast<float*>(base::detail::alloc(H * Wd * sizeof(float), 64))};
  if (scratch.data == nullptr) throw std::bad_alloc();
  float* panel = scratch.data;

  for (size_t i = 0; i < n; i += Wd) {
    const size_t columns = n - i < Wd ? n - i : Wd;
    for (size_t j = 0; j < n; j += H) {
      const size_t depth = n - j < H ? n - j : H;
      const bool full = depth == H && columns == Wd;
      if (full) Kernel::pack(B + j * n + i, panel, n);
      // The register-blocked kernels take rows in pairs: from a group with an odd
      // row count on (only the last group can have one) the edge path serves.
      bool odd_group_met = false;
      for (size_t k0 = 0; k0 < n; k0 += 8) {
        const size_t m = n - k0 < 8 ? n - k0 : 8;
        if (m % 2 != 0) odd_group_met = true;
        if (full && !odd_group_met) {
          for (size_t r = k0; r < k0 + m; r += Kernel::kRowsPerStep) {
            Kernel::fast(A + r * n + j, C + r * n + i, panel, n);
          }
          continue;
        }
        for (size_t r = k0; r < k0 + m; ++r) {
          const float* a_row = A + r * n + j;
          for (size_t c = i; c < i + columns; ++c) {
            float x = C[r * n + c];
            for (size_t t = 0; t < depth; ++t) {
              x = Kernel::multiply_add(x, B[(j + t) * n + c], a_row[t]);
            }
            C[r * n + c] = x;
          }
        }
      }
    }
  }
}

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_MATH_GEMM_PANEL_H_
