// The rows of a reference's class and namespace lists, as the reference's check reads them: those
// described in words pass; the undescribed ones and those opening with a link or code fail.
#pragma once

/// Described in words.
namespace worded {
/// A class described in words.
class Plain {};
/// Words first, then a link: worded::Plain.
class Linking {};
}  // namespace worded

/// Member first, then words.
namespace linked {
/// A member described in words.
class Member {};
}  // namespace linked

/// `store` first, then words.
struct Coded {};

namespace bare {
/// A member described in words, in a namespace without a description.
class Inner {};
}  // namespace bare

class Bare {};
