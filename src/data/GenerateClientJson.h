#pragma once

namespace ZAL::Database {

// Kept as a named type for the sheet tools; it carries nothing.
class GenerateClientJson {};

}  // namespace ZAL::Database
