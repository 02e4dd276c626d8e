// The one home of the stb image libraries' implementations (Debian's
// libstb-dev): stb_image reads the pictures an author gives, stb_image_resize
// makes them to measure, stb_image_write stores the result as JPEG. Only the
// four kinds of picture a quiz takes are decoded; files come from memory.
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include "stb/stb_image.h"

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include "stb/stb_image_resize.h"

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb/stb_image_write.h"
