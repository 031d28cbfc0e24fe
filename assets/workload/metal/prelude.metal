// The kernel dialect's macros, one set per language: address spaces, constants
// passed by value (BYTES), textures read, sampled or written with a channel type
// T (uint or float), vector construction (MAKE) and conversion (CONVERT),
// threadgroup barriers and the few atomics the kernels use.
{{#metal}}
#include <metal_stdlib>
using namespace metal;

#define BYTES(T) constant T&
#define TEXTURE_R(T) texture2d<T, access::read>
#define TEXTURE_S(T) texture2d<T, access::sample>
#define TEXTURE_W(T) texture2d<T, access::write>
#define SAMPLER sampler
#define MAKE(T, ...) T(__VA_ARGS__)
#define CONVERT(T, x) T(x)
#define TEX_WIDTH(t) ((int)(t).get_width())
#define TEX_HEIGHT(t) ((int)(t).get_height())
#define READ(T, t, x, y) (t).read(uint2((x), (y)))
#define SAMPLE(T, t, s, x, y) (t).sample((s), float2((x), (y)) + 0.5f)
#define WRITE(T, t, x, y, v) (t).write((v), uint2((x), (y)))
#define BARRIER() threadgroup_barrier(mem_flags::mem_threadgroup)
#define LOCAL_ATOMIC_UINT atomic_uint
#define LOCAL_ATOMIC_STORE(p, v) atomic_store_explicit((p), (v), memory_order_relaxed)
#define LOCAL_ATOMIC_LOAD(p) atomic_load_explicit((p), memory_order_relaxed)
#define LOCAL_ATOMIC_INC(p) atomic_fetch_add_explicit((p), 1u, memory_order_relaxed)
#define GLOBAL_ATOMIC_ADD(p, v) \
  atomic_fetch_add_explicit((device atomic_uint*)(p), (v), memory_order_relaxed)
#define GLOBAL_ATOMIC_MAX(p, v) \
  atomic_fetch_max_explicit((device atomic_uint*)(p), (v), memory_order_relaxed)
{{/}}
{{#opencl}}
#define device __global
#define threadgroup __local
#define BYTES(T) T
#define TEXTURE_R(T) read_only image2d_t
#define TEXTURE_S(T) read_only image2d_t
#define TEXTURE_W(T) write_only image2d_t
#define SAMPLER sampler_t
#define MAKE(T, ...) ((T)(__VA_ARGS__))
#define CONVERT(T, x) convert_##T(x)
#define TEX_WIDTH(t) get_image_width(t)
#define TEX_HEIGHT(t) get_image_height(t)
#define READ(T, t, x, y) READ_##T(t, x, y)
#define SAMPLE(T, t, s, x, y) SAMPLE_##T(t, s, x, y)
#define WRITE(T, t, x, y, v) WRITE_##T(t, x, y, v)
#define READ_uint(t, x, y) read_imageui((t), (int2)((x), (y)))
#define READ_float(t, x, y) read_imagef((t), (int2)((x), (y)))
#define SAMPLE_uint(t, s, x, y) read_imageui((t), (s), (int2)((x), (y)))
#define SAMPLE_float(t, s, x, y) read_imagef((t), (s), (int2)((x), (y)))
#define WRITE_uint(t, x, y, v) write_imageui((t), (int2)((x), (y)), (v))
#define WRITE_float(t, x, y, v) write_imagef((t), (int2)((x), (y)), (v))
#define BARRIER() barrier(CLK_LOCAL_MEM_FENCE)
#define LOCAL_ATOMIC_UINT uint
#define LOCAL_ATOMIC_STORE(p, v) (*(p) = (v))
#define LOCAL_ATOMIC_LOAD(p) (*(p))
#define LOCAL_ATOMIC_INC(p) atomic_inc(p)
#define GLOBAL_ATOMIC_ADD(p, v) atomic_add((p), (v))
#define GLOBAL_ATOMIC_MAX(p, v) atomic_max((p), (v))
{{/}}
