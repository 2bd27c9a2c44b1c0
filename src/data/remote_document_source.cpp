#include "data/remote_document_source.h"

#include "foundation/singleton_registry.h"

namespace {

RemoteDocumentSource* current = nullptr;

void Forget() { current = nullptr; }

}  // namespace

RemoteDocumentSource::~RemoteDocumentSource() { UnregisterAsCurrent(); }

RemoteDocumentSource* RemoteDocumentSource::Current() { return current; }

void RemoteDocumentSource::RegisterAsCurrent() {
    foundation::RegisterSingletonReset(&Forget);
    current = this;
}

void RemoteDocumentSource::UnregisterAsCurrent() {
    if (current == this) current = nullptr;
}
