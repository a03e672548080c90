/*
 * Maps each file operation kind to fixed words for messages. The switch has no default, so a value
 * outside the enumerators reaches the final return and yields "unknown".
 */
#include "engine/storage/IFileSystem.h"

namespace engine {

std::string_view FileOpName(EFileOp op) {
    switch (op) {
        case EFileOp::Write:
            return "write";
        case EFileOp::Flush:
            return "flush";
        case EFileOp::Rename:
            return "rename";
        case EFileOp::Move:
            return "move";
        case EFileOp::Delete:
            return "delete";
        case EFileOp::CreateFolder:
            return "create folder";
        case EFileOp::Read:
            return "read";
    }
    return "unknown";
}

}  // namespace engine
