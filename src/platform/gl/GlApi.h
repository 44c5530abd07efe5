#pragma once
// OpenGL 3.3 core entry points. GLVND's libOpenGL exports every core function, so they are called directly
// rather than looked up at run time.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
