#pragma once

#include <string>
#include <utility>

namespace kit::net {

/// The address of a resource to open or load.
class URLRequest {
public:
    explicit URLRequest(std::string url = "") : url(std::move(url)) {}

    std::string url;
};

}  // namespace kit::net
