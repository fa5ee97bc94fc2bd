#pragma once
// Some platforms keep the data folders in storage that the files must be handed to after they are written (the
// browser copies its in-memory folders to IndexedDB). The stores say here when a write that must survive is
// done; the platform's listener, if any, makes it durable. Elsewhere nothing listens and a write is durable when
// the file system says so.
#include <functional>
#include <string_view>

namespace engine {

class StorageSync {
public:
    // Replaces the listener (an empty function: none). It is called on the main thread, after the write.
    static void setListener(std::function<void()> listener);
    // A store committed or a file was replaced.
    static void written();

    // The journal mode of the SQLite stores in the data folder: write-ahead logging where the files stay where
    // they are written; a rollback journal where the folder is copied elsewhere after each commit, so that no
    // committed data lives only in a -wal file that the copy might catch half-written.
    static std::string_view journalMode();
};

}  // namespace engine
