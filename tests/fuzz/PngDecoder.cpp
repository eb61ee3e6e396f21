// The PNG decoder the platform layer calls, built into the fuzz program from its header: the
// system's library carries no coverage hooks and no AddressSanitizer checks, so the targets that
// read PNG bytes (png, bitmap_data) would neither steer by its branches nor see it read past a
// buffer. The program's own definitions take the platform layer's calls.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
