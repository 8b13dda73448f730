/* The Ogg Vorbis reader's implementation, compiled once; its own warnings are not ours. */
#include <stb/stb_vorbis.h>
