#pragma once

#include <cstdint>

namespace quorlin {

// Another program's panel along the top of the screen: a dock window that reserves its height
// through _NET_WM_STRUT_PARTIAL, made on the application's own X connection.
class TopPanel
{
  public:
    explicit TopPanel(int height);
    ~TopPanel();
    TopPanel(const TopPanel&) = delete;
    TopPanel& operator=(const TopPanel&) = delete;

    // Resizes the panel and reserves the new height, as a panel does when its contents grow.
    void setHeight(int height);

  private:
    std::uint32_t window_;
};

} // namespace quorlin
