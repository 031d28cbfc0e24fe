// The one-thread upload kernels: a dispatch that names a resource the processor
// has just written, so that the transfer to the device is done before the timed
// work. They compute nothing.
kernel void upload_uint_buffer(device uint* data {{buffer(0)}}) {}
kernel void upload_float_buffer(device float* data {{buffer(0)}}) {}
kernel void upload_uchar4_buffer(device uchar4* data {{buffer(0)}}) {}
kernel void upload_uint_texture(TEXTURE_R(uint) data {{texture(0)}}) {}
kernel void upload_float_texture(TEXTURE_R(float) data {{texture(0)}}) {}
