/*
 * Starts the page copy as a routine and does not wait for it.
 */
#include "devtools/TestInit.h"
#if VEXMAR_DEV_TOOLS
#include "platform/WebView.h"

void TestInit::Start() { StartRoutine(WebView::WritePersistentDataFromStreamingAsset(PAGE)); }
#endif
