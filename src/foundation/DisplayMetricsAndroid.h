#pragma once

/// The device's real display size as Android reports it. There is no Android display here, so
/// every value is 0; `Extensions::ToScreenSpace` then uses the screen's own size.
class DisplayMetricsAndroid {
public:
    static float Density() { return 0.0f; }
    static int DensityDPI() { return 0; }
    static int HeightPixels() { return 0; }
    static int WidthPixels() { return 0; }
    static float ScaledDensity() { return 0.0f; }
    static float XDPI() { return 0.0f; }
    static float YDPI() { return 0.0f; }
};
