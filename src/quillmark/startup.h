// Engine start-up and shut-down, called by the desktop application when it has
// finished launching and when it terminates.
#ifndef QUILLMARK_STARTUP_H_
#define QUILLMARK_STARTUP_H_

namespace quillmark {

// Once per process: raises the minimum log severity to ERROR, loads the CUDA
// driver when one is installed and readies OpenCL. Later calls do nothing. A
// machine without CUDA or OpenCL starts the same way.
void quillmark_startup();

// Nothing to undo.
void quillmark_shutdown();

}  // namespace quillmark

#endif  // QUILLMARK_STARTUP_H_
