"""Instruments the GM bank has no fitting sound for, synthesised here."""
