/*
 * The base destructor unregisters the source, so derived classes need not.
 */
#include "data/remote_document_source.h"

namespace ps {

RemoteDocumentSource::~RemoteDocumentSource() {
    ps::UnregisterCurrent<RemoteDocumentSource>(*this);
}

}  // namespace ps
