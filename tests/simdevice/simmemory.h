#pragma once
// Sparse byte storage: pages are allocated on first write, so a memory of
// gigabytes that holds a few images costs only those images.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class SimSparseMemory {
public:
    explicit SimSparseMemory(uint8_t fill = 0) : m_fill(fill) {}

    void read(uint64_t address, uint8_t* out, uint64_t length) const;
    void write(uint64_t address, const uint8_t* data, uint64_t length);
    // Sets the range back to the fill byte; whole pages are released.
    void clear(uint64_t address, uint64_t length);
    void clearAll() { m_pages.clear(); }
    // True when every byte of the range holds the fill byte.
    bool isBlank(uint64_t address, uint64_t length) const;
    uint8_t fill() const { return m_fill; }
    size_t pageCount() const { return m_pages.size(); }

    static constexpr uint64_t kPageSize = 4096;

private:
    using Page = std::vector<uint8_t>;
    uint8_t m_fill;
    std::map<uint64_t, std::unique_ptr<Page>> m_pages;  // by page number
};
