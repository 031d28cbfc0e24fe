// quillmark4, the console launcher: runs the backend program for the chosen
// architecture in the caller's terminal and exits with its status.
#include "launcher/launcher.h"

int main(int argc, char** argv) { return launcher::run_launcher(argc, argv); }
