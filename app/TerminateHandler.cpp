// The program's own last resort for a C++ fault that nothing caught.
//
// Every message is handled inside a guard and the main program catches every
// fault, so this never runs in a working program. The runtime's default last
// resort prints the fault's demangled class name to a console the program
// does not have, and merely linking it brings the whole demangler and the
// runtime's formatted printing into the executable, a sixth of its size.
// Defining the handler here keeps them out.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() { std::abort(); }

} // namespace __gnu_cxx
