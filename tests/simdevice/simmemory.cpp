/*
 * Splits an access at the 4096-byte page boundaries and handles it page by page in a map keyed by
 * page number. Reading and blank checks take an absent page as fill bytes and allocate nothing.
 * Writing creates a missing page full of fill bytes first, so the bytes around the new data still
 * read as blank.
 */
#include "simmemory.h"

#include <algorithm>
#include <cstring>

void SimSparseMemory::read(uint64_t address, uint8_t* out, uint64_t length) const
{
    while (length > 0) {
        const uint64_t page = address / kPageSize;
        const uint64_t offset = address % kPageSize;
        // Stops at the end of the page: 10 bytes at address 4090 become 6 from page 0 and 4 from
        // page 1.
        const uint64_t n = std::min(length, kPageSize - offset);
        auto it = m_pages.find(page);
        if (it == m_pages.end())
            std::memset(out, m_fill, n);
        else
            std::memcpy(out, it->second->data() + offset, n);
        out += n;
        address += n;
        length -= n;
    }
}

void SimSparseMemory::write(uint64_t address, const uint8_t* data, uint64_t length)
{
    while (length > 0) {
        const uint64_t page = address / kPageSize;
        const uint64_t offset = address % kPageSize;
        const uint64_t n = std::min(length, kPageSize - offset);
        auto& slot = m_pages[page];
        if (!slot)
            slot = std::make_unique<Page>(kPageSize, m_fill);
        std::memcpy(slot->data() + offset, data, n);
        data += n;
        address += n;
        length -= n;
    }
}

void SimSparseMemory::clear(uint64_t address, uint64_t length)
{
    const uint64_t end = address + length;
    // Walks stored pages only, so the cost follows the pages held, not the length of the range.
    auto it = m_pages.lower_bound(address / kPageSize);
    while (it != m_pages.end() && it->first * kPageSize < end) {
        const uint64_t pageStart = it->first * kPageSize;
        const uint64_t from = std::max(address, pageStart);
        const uint64_t to = std::min(end, pageStart + kPageSize);
        if (from == pageStart && to == pageStart + kPageSize) {
            // erase() already returns the next page, so the loop must skip ++it.
            it = m_pages.erase(it);
            continue;
        }
        std::memset(it->second->data() + (from - pageStart), m_fill, to - from);
        ++it;
    }
}

bool SimSparseMemory::isBlank(uint64_t address, uint64_t length) const
{
    const uint64_t end = address + length;
    for (auto it = m_pages.lower_bound(address / kPageSize);
         it != m_pages.end() && it->first * kPageSize < end; ++it) {
        const uint64_t pageStart = it->first * kPageSize;
        const uint64_t from = std::max(address, pageStart);
        const uint64_t to = std::min(end, pageStart + kPageSize);
        const uint8_t* p = it->second->data();
        // A stored page may still hold nothing but fill bytes, so its presence alone does not
        // decide.
        for (uint64_t a = from; a < to; ++a)
            if (p[a - pageStart] != m_fill)
                return false;
    }
    return true;
}
