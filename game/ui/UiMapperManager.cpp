/*
 * Keeps a record of the window named by the latest activation signal and resolves paths against
 * it. Initialize subscribes, and each signal that carries a window replaces the record. Highlight,
 * Reset and GetElementId all go through Find, which reads that record alone.
 */
#include "game/ui/UiMapperManager.h"

#include "game/ui/Path.h"
#include "game/ui/WindowSignals.h"

namespace game {

UiMapperManager::UiMapperManager(kit::signals::SignalBus& signalBus, EWindowLayer windowLayer)
    : _signalBus(signalBus), _windowLayer(windowLayer) {}

void UiMapperManager::Initialize() {
    _disposables.Add(_signalBus.Subscribe<SignalActiveWindow>(
        _windowLayer, [this](const SignalActiveWindow& signal) {
            // A signal without a window leaves the previous record in place.
            if (signal.Window != nullptr) {
                _windowData.emplace(signal.Window->Name(), signal.Window->GetUiElements());
            }
        }));
}

void UiMapperManager::Dispose() {
    _disposables.Dispose();
}

void UiMapperManager::Highlight(std::string_view path) {
    if (IUiElement* element = Find(path)) {
        element->Highlight();
    }
}

void UiMapperManager::Reset(std::string_view path) {
    if (IUiElement* element = Find(path)) {
        element->Reset();
    }
}

std::optional<int> UiMapperManager::GetElementId(std::string_view path) const {
    if (const IUiElement* element = Find(path)) {
        return element->Id();
    }
    return std::nullopt;
}

IUiElement* UiMapperManager::Find(std::string_view path) const {
    // Parsing comes before the window check, so a malformed path throws even when no window has
    // been activated yet.
    const Path parsed(path);
    if (!_windowData || parsed.Window != _windowData->Name()) {
        return nullptr;
    }
    return _windowData->FindElement(parsed.Element);
}

}  // namespace game
