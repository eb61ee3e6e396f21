#pragma once

#include <string>
#include <utility>

namespace kit::net {

/// The address of a resource to open or load.
class URLRequest {
public:
    /// A request for that address.
    explicit URLRequest(std::string url = "") : url(std::move(url)) {}

    /// The address: a path or a "file:" URL, the only kinds the kit opens.
    std::string url;
};

}  // namespace kit::net
