#pragma once
#include <string>
#include <string_view>

namespace engine::testing {

/// A fresh folder for one test, under the system's temporary folder and named after the suite, the
/// test, `purpose` and the process (emptied first if an earlier run left it). Removed when it goes
/// out of scope, unless the running test has failed: then it is kept and its path printed.
class TempFolder {
public:
    explicit TempFolder(std::string_view purpose = "");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    /// The path of `relative` inside the folder.
    std::string File(std::string_view relative) const;
    /// Writes `bytes` to `relative` inside the folder, making its parent folders; answers its path.
    /// A failed write fails the test.
    std::string Write(std::string_view relative, std::string_view bytes) const;

    /// A path under the temporary folder named after `name` and the process, for folders that
    /// outlive one test (made and removed by their owner).
    static std::string UniquePath(std::string_view name);

private:
    std::string path;
};

} // namespace engine::testing
