#pragma once
// The store of large records saved while the game runs (the level snapshot): Save returns at
// once and the record is serialised, encoded and written on background threads (see
// ThreadedLocalStorageDaoBase for the pipeline and the file rotation). The file is compact JSON
// from the shared RecordSerializer, in the data folder as "<name>", with "<name>.new" and
// "<name>.old" beside it.
//
// Save copies the record, so the caller may change its own object right away; the copy is the
// only work Save does on the main thread. Load and Remove are synchronous.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonError.h"
#include "engine/storage/JsonRecord.h"
#include "game/storage/DataPool.h"
#include "game/storage/IDao.h"
#include "game/storage/ISeparateThreadExecutor.h"
#include "game/storage/RecordSerializer.h"
#include "game/storage/ThreadedLocalStorageDaoBase.h"
#include "kit/di/Deps.h"

namespace game {

template <typename T>
class ThreadedLocalStorageDao final : public IDao<T>, public ThreadedLocalStorageDaoBase {
    static_assert(engine::JsonDescribed<T>,
                  "ThreadedLocalStorageDao<T> writes T member by member: give T a static "
                  "Describe(engine::JsonRecord<T>&) listing its members in declaration order");

public:
    using Inject =
        kit::di::Deps<ISeparateThreadExecutor<std::string>&, ISeparateThreadExecutor<DataPoolPtr>&,
                      ISeparateThreadExecutor<>&, engine::DataFolder&, std::string>;
    using Interfaces = kit::di::Interfaces<IDao<T>>;

    /// The executors and the folder are not owned and must outlive this store.
    ThreadedLocalStorageDao(ISeparateThreadExecutor<std::string>& stringThreadExecutor,
                            ISeparateThreadExecutor<DataPoolPtr>& bytesThreadExecutor,
                            ISeparateThreadExecutor<>& separateThreadExecutor,
                            engine::DataFolder& folder, std::string filename)
        : ThreadedLocalStorageDaoBase(stringThreadExecutor, bytesThreadExecutor,
                                      separateThreadExecutor, folder, std::move(filename)) {}

    void Save(const T& entity) override {
        auto record = std::make_shared<const T>(entity);
        SaveText([record] { return RecordSerializer::Shared().Serialize(*record); });
    }

    /// The current file's record, else the ".old" file's; nothing when neither exists or the
    /// chosen file is not a valid record (the other file is not tried). A damaged chosen file,
    /// and a folder, link or device at any of the three names, is set aside with one warning.
    std::optional<T> Load() override {
        std::optional<LoadedText> loaded = LoadText();
        if (!loaded.has_value()) {
            return std::nullopt;
        }
        try {
            return RecordSerializer::Shared().Deserialize<T>(loaded->Text);
        } catch (const engine::JsonError& e) {
            SetAsideDamaged(loaded->From, std::string("not a valid record: ") + e.what());
            return std::nullopt;
        }
    }

    void Remove() override { RemoveFiles(); }
};

}  // namespace game
