#include "data/remote_document_source.h"

RemoteDocumentSource::~RemoteDocumentSource() { ps::UnregisterCurrent<RemoteDocumentSource>(*this); }
