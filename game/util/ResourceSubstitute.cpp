/*
 * Keeps two program-wide maps keyed by contract type, one of instance pointers and one of binding
 * functions, for the header's templates to fill and query. The maps are independent, so a contract
 * may be in both: BindFromSubstitute consults only instances, BindSubstituteInterfacesTo only
 * types.
 */
#include "game/util/ResourceSubstitute.h"

#include <stdexcept>

namespace game {

std::unordered_map<std::type_index, ResourceSubstitute::BindFn>&
ResourceSubstitute::SubstituteType() {
    static std::unordered_map<std::type_index, BindFn> types;
    return types;
}

std::unordered_map<std::type_index, void*>& ResourceSubstitute::SubstituteData() {
    static std::unordered_map<std::type_index, void*> instances;
    return instances;
}

// The pointer must already be a TContract* before it becomes void*, because FindInstance casts it
// straight back; a derived object's address may differ from its base's.
void ResourceSubstitute::PutInstance(std::type_index contract, const std::string& name,
                                     void* instance, bool replace) {
    if (!replace && SubstituteData().contains(contract)) {
        throw std::logic_error("ResourceSubstitute: a substitute instance for '" + name +
                               "' is already registered; use ReplaceSubstitute to overwrite it "
                               "or RemoveSubstitute first");
    }
    SubstituteData()[contract] = instance;
}

void ResourceSubstitute::PutType(std::type_index contract, const std::string& name, BindFn bind,
                                 bool replace) {
    // Checks only the type map, so an instance registered for the same contract does not block
    // this.
    if (!replace && SubstituteType().contains(contract)) {
        throw std::logic_error("ResourceSubstitute: a substitute type for '" + name +
                               "' is already registered; use ReplaceSubstitute to overwrite it "
                               "or RemoveSubstitute first");
    }
    SubstituteType()[contract] = bind;
}

bool ResourceSubstitute::Remove(std::type_index contract) {
    // Both erases run before the results are combined; a direct || would skip the second after a
    // hit.
    const bool hadType = SubstituteType().erase(contract) > 0;
    const bool hadData = SubstituteData().erase(contract) > 0;
    return hadType || hadData;
}

void ResourceSubstitute::Clear() {
    SubstituteType().clear();
    SubstituteData().clear();
}

void* ResourceSubstitute::FindInstanceErased(std::type_index contract) {
    auto found = SubstituteData().find(contract);
    // Null can only mean absent, since stored pointers come from references.
    return found == SubstituteData().end() ? nullptr : found->second;
}

ResourceSubstitute::BindFn ResourceSubstitute::FindType(std::type_index contract) {
    auto found = SubstituteType().find(contract);
    return found == SubstituteType().end() ? nullptr : found->second;
}

}  // namespace game
