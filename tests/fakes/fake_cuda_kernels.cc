// The emulated modules: each kernel source compiled in a namespace of its own,
// with its kernels (and texture references) registered under their names.
#include "cuda_emulation.h"

namespace sobel_module {
#include "sobel.cu"
}
namespace grayscale_module {
#include "grayscale.cu"
}
namespace gaussian_blur_module {
#include "gaussian_blur.cu"
}
namespace histogram_equalization_module {
#include "histogram_equalization.cu"
}
namespace raw_module {
#include "raw.cu"
}
namespace lens_blur_module {
#include "lens_blur.cu"
}
namespace fft_module {
#include "fft.cu"
}
namespace particle_module {
#include "particle.cu"
}
namespace gemm_module {
#include "gemm.cu"
}
namespace detection_module {
#include "detection.cu"
}

namespace cuda_emulation {
namespace {

// Builds one Kernel entry from a module namespace and a kernel function in it: the function's name
// turned into a string by the preprocessor, an instantiation of invoke for that function, and the
// cooperative flag.
#define QM_EMULATED(module, kernel, cooperative) \
  { #kernel, &invoke < &module::kernel>, cooperative }

// The sobel module has its own grayscale kernel; because each source is compiled in its own
// namespace, it stays apart from grayscale_module::grayscale even though both register the name
// "grayscale".
const Kernel kSobel[] = {QM_EMULATED(sobel_module, grayscale, false),
                         QM_EMULATED(sobel_module, sobel, false)};
const Kernel kGrayscale[] = {QM_EMULATED(grayscale_module, grayscale, false)};
const Kernel kGaussianBlur[] = {QM_EMULATED(gaussian_blur_module, convolve_1d_horizontal, false),
                                QM_EMULATED(gaussian_blur_module, convolve_1d_vertical, false)};
// Only histogram_to_cdf and normalize_cdf in this module carry the cooperative flag; the other
// four entries pass false.
const Kernel kHistogramEqualization[] = {
    QM_EMULATED(histogram_equalization_module, grayscale, false),
    QM_EMULATED(histogram_equalization_module, histogram, false),
    QM_EMULATED(histogram_equalization_module, histogram_to_cdf, true),
    QM_EMULATED(histogram_equalization_module, normalize_cdf, true),
    QM_EMULATED(histogram_equalization_module, histogram_equalize, false),
    QM_EMULATED(histogram_equalization_module, color_histogram_equalize, false)};
const Kernel kRaw[] = {QM_EMULATED(raw_module, raw_process, false),
                       QM_EMULATED(raw_module, raw_quantize, false)};
const Kernel kLensBlur[] = {QM_EMULATED(lens_blur_module, lens_blur, false)};
const Kernel kGEMM[] = {QM_EMULATED(gemm_module, sgemm, false)};
const Kernel kFFT[] = {QM_EMULATED(fft_module, reorder, false), QM_EMULATED(fft_module, fft8, true),
                       QM_EMULATED(fft_module, fft, false)};
const Kernel kParticle[] = {QM_EMULATED(particle_module, particle, false)};
const Kernel kDetection[] = {QM_EMULATED(detection_module, square_image, false),
                             QM_EMULATED(detection_module, sum_horizontal, true),
                             QM_EMULATED(detection_module, sum_vertical, true),
                             QM_EMULATED(detection_module, detect, false)};
// Pairs each texture reference's name with the address of the variable that lens_blur.cu declares;
// lens_blur is the only module that lists any textures.
const Texture kLensBlurTextures[] = {{"src", &lens_blur_module::src},
                                     {"depth", &lens_blur_module::depth}};

#undef QM_EMULATED

// Takes N from the array's type at compile time, so a module's kernel count follows its array when
// an entry is added. It accepts only Kernel arrays, which is why the lens_blur texture count below
// is the literal 2 and must be kept equal to the length of kLensBlurTextures.
template <size_t N>
constexpr int count_of(const Kernel (&)[N]) {
  return static_cast<int>(N);
}

// Each entry holds the module name, its kernel array and count, then its texture array and texture
// count, with nullptr and 0 where a module has no textures.
const Module kModules[] = {
    {"sobel", kSobel, count_of(kSobel), nullptr, 0},
    {"grayscale", kGrayscale, count_of(kGrayscale), nullptr, 0},
    {"gaussian_blur", kGaussianBlur, count_of(kGaussianBlur), nullptr, 0},
    {"histogram_equalization", kHistogramEqualization, count_of(kHistogramEqualization), nullptr,
     0},
    {"raw", kRaw, count_of(kRaw), nullptr, 0},
    {"lens_blur", kLensBlur, count_of(kLensBlur), kLensBlurTextures, 2},
    {"gemm", kGEMM, count_of(kGEMM), nullptr, 0},
    {"fft", kFFT, count_of(kFFT), nullptr, 0},
    {"particle", kParticle, count_of(kParticle), nullptr, 0},
    {"detection", kDetection, count_of(kDetection), nullptr, 0},
};

}  // namespace

// Writes the module count through `count`, which must point at an int; the sizeof ratio gives 10
// here. The returned pointer refers to a static array that lives as long as the program.
const Module* modules(int* count) {
  *count = static_cast<int>(sizeof(kModules) / sizeof(kModules[0]));
  return kModules;
}

}  // namespace cuda_emulation
