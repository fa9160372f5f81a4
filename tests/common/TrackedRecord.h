// A test element that owns heap memory and counts live instances, so that the container
// tests see every element built and destroyed, and ASan sees any read of freed storage.
#pragma once

struct TrackedRecord {
    static inline int live = 0;

    TrackedRecord() : TrackedRecord(0) {}
    explicit TrackedRecord(int v) : payload(new int(v)) { ++live; }
    TrackedRecord(const TrackedRecord& other) : TrackedRecord(*other.payload) {}
    TrackedRecord& operator=(const TrackedRecord& other) {
        *payload = *other.payload;
        return *this;
    }
    ~TrackedRecord() {
        delete payload;
        --live;
    }
    int Value() const { return *payload; }

    int* payload;
};
