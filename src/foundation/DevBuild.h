#pragma once
// Developer tools (src/devtools, the developer connect panel) live only in debug builds;
// release builds compile none of them.
#ifndef NDEBUG
#define VEXMAR_DEV_TOOLS 1
#else
#define VEXMAR_DEV_TOOLS 0
#endif
