#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "class_file/class_file_reader.hpp"

namespace quorvex::update {

// A method whose TYPEDEF gives another PROTO list than its procedure, whose
// "#METHOD" and PROC lines still agree on the list they were written with:
// the TYPEDEF was changed by hand.
struct ProtoDisagreement {
    std::size_t method = 0;      // index in the read description's methods
    std::string procedureProto;  // the list the procedure was written with
    std::size_t typedefLine = 0, procLine = 0;
};

// The disagreements of a class file that `read` was read from.
std::vector<ProtoDisagreement> ProtoDisagreements(std::string_view text, const class_file::ReadClass& read);

// "method Move: its TYPEDEF (line 33) takes (:DWORD, :SDWORD), its
// procedure (line 159) (:DWORD)".
std::string DisagreementText(const ProtoDisagreement& disagreement, const ClassDescription& description);

}  // namespace quorvex::update
